// Huebox's own start-up, from exec to its first frame, then out.
#include "application.h"
#include "first_frame.h"

int main(int argc, char **argv)
{
    return RunHuebox(argc, argv, QuitAfterFirstFrame);
}
