#include "engine/calculate.h"
