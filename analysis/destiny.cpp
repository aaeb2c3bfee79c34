#include "analysis/destiny.h"
