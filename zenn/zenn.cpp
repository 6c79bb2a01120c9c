#include "zenn/zenn.h"
