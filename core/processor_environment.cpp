#include <cstdio>

#include "core/processor.h"

void processor::load_environment(const char* file_name) {}
void processor::save_environment(const char* file_name) {}
