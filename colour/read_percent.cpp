#include "read_percent.h"

#include "integer_syntax.h"

bool InputValid = true;

bool IsPercent(std::int32_t value)
{
    return value >= 0 && value <= 100;
}

std::int32_t ReadPercent(std::string_view text)
{
    const auto value = ParseInteger(text);
    if (!value || !IsPercent(*value))
        InputValid = false;
    return value.value_or(0);
}
