#include "engine/blanks.h"
