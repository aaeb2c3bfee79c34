#include "engine/chart.h"
