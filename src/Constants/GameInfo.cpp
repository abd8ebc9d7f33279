#include "Constants/GameInfo.h"
