// Registers every component and data type of the engine, the kit and the
// game with the content loader. Safe to call more than once.
#pragma once

void RegisterGameTypes();
