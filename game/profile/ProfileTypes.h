// Registers the profile subsystem's component and data types.
#pragma once

void RegisterProfileTypes();
