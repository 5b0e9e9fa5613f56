#include "convert_program.h"

int main(int argc, char **argv)
{
    return RunConvert(argc, argv);
}
