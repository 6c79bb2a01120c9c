#include "platform/core/core.h"
int main() { return 0; }
