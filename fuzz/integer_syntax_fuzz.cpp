// Any bytes as the text of an ink field: the reader never fails and accepts
// exactly what the test oracle's regular expressions accept, with the same
// value.
#include "integer_syntax.h"
#include "oracle.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const auto value = ParseInteger(text);
    const auto expected = OracleInteger(text);
    if (value.has_value() != expected.has_value() || (value && *value != *expected))
        std::abort();
    return 0;
}
