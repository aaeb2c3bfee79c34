#include "analysis/balance.h"
