#include "engine/lunar_table.h"
