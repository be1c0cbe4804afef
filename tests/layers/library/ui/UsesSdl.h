// A HUD class that uses SDL directly: the layer check must refuse it.
#include <SDL.h>
