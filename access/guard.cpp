#include "access/guard.h"
