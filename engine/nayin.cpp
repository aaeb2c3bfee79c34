#include "engine/nayin.h"
