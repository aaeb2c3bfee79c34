#include "engine/vocabulary.h"
