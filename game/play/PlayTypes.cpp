#include "game/play/PlayTypes.h"

#include "game/play/InfoDialoge.h"

void RegisterPlayTypes() { engine::TypeRegistry::Global().Register<InfoDialoge>(); }
