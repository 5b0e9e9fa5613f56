#include "application.h"

int main(int argc, char **argv)
{
    return RunHuebox(argc, argv);
}
