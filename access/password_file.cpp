#include "access/password_file.h"
