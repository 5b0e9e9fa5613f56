#pragma once

// The ICC profiles the program carries, one for each print condition.

#include "print_condition.h"

#include <cstddef>

struct ProfileBytes
{
    const unsigned char *data;
    std::size_t size;
};

// The ICC output profile of a print condition, as the program carries it.
ProfileBytes ProfileFor(PrintCondition condition);
