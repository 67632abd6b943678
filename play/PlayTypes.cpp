/*
 * Enters the InfoDialoge component into the process-wide type registry.
 */
#include "play/PlayTypes.h"

#include "play/InfoDialoge.h"

void RegisterPlayTypes() { engine::TypeRegistry::Global().Register<InfoDialoge>(); }
