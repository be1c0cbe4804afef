// A data class that reaches up to the HUD: the layer check must refuse it.
#include "ui/jUIManager.h"
