# The screen formula as people write it in a line of awk: each channel is
# 255 * (100 - K) * (100 - ink) / 10000, rounded half up.
{
    k = 100 - $4
    printf "#%02x%02x%02x\n", int(2.55 * k * (100 - $1) / 100 + 0.5),
        int(2.55 * k * (100 - $2) / 100 + 0.5), int(2.55 * k * (100 - $3) / 100 + 0.5)
}
