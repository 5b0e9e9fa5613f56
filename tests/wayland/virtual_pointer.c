/* A pointer for tests on a wlroots compositor (sway), which has no input
 * devices when it runs headless. It plugs in one virtual pointer and keeps it
 * plugged in while it reads commands, one a line, from standard input:
 *
 *   move X Y    jump to X, Y (pixels of an output of the size given at start)
 *   glide X Y   go there in small steps, as a hand does: Qt starts its
 *               tooltip timer and its drags only on motion it sees
 *   press B     press button B (left, right), without letting go
 *   release B   let go of it
 *   click B     press and release
 *
 * After each command, once the compositor has taken it, it writes "ok" (or
 * "error ..."), so that a script can wait for it.
 * Usage: virtual_pointer WIDTH HEIGHT */
#define _POSIX_C_SOURCE 200809L

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

static struct wl_seat *seat;
static struct zwlr_virtual_pointer_manager_v1 *manager;

static void global_added(void *data, struct wl_registry *registry, uint32_t name,
                         const char *interface, uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void global_removed(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

static uint32_t now_ms(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

static void pause_ms(long ms)
{
    struct timespec pause = {0, ms * 1000000L};
    nanosleep(&pause, NULL);
}

static int button_code(const char *name, uint32_t *code)
{
    if (strcmp(name, "left") == 0)
        *code = BTN_LEFT;
    else if (strcmp(name, "right") == 0)
        *code = BTN_RIGHT;
    else
        return 0;
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: virtual_pointer WIDTH HEIGHT\n");
        return 2;
    }
    const uint32_t width = (uint32_t)strtoul(argv[1], NULL, 10);
    const uint32_t height = (uint32_t)strtoul(argv[2], NULL, 10);

    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "virtual_pointer: cannot connect to the Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!seat || !manager) {
        fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointers\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1 *pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
    wl_display_roundtrip(display);

    double x = 0, y = 0;
    char line[256];
    setvbuf(stdout, NULL, _IOLBF, 0);
    while (fgets(line, sizeof line, stdin)) {
        char verb[16], arg[16];
        double to_x, to_y;
        uint32_t button;
        if (sscanf(line, "%15s %lf %lf", verb, &to_x, &to_y) == 3 &&
            (strcmp(verb, "move") == 0 || strcmp(verb, "glide") == 0)) {
            /* Steps of at most 4 pixels, 8 ms apart; a jump is one step. */
            const double dx = to_x - x, dy = to_y - y;
            const double along_x = dx < 0 ? -dx : dx, along_y = dy < 0 ? -dy : dy;
            const double distance = along_x > along_y ? along_x : along_y;
            const int steps = strcmp(verb, "move") == 0 ? 1 : (int)(distance / 4) + 1;
            for (int i = 1; i <= steps; ++i) {
                const double at_x = x + dx * i / steps, at_y = y + dy * i / steps;
                zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), (uint32_t)(at_x + 0.5),
                                                        (uint32_t)(at_y + 0.5), width, height);
                zwlr_virtual_pointer_v1_frame(pointer);
                wl_display_flush(display);
                if (i < steps)
                    pause_ms(8);
            }
            x = to_x;
            y = to_y;
        } else if (sscanf(line, "%15s %15s", verb, arg) == 2 && button_code(arg, &button) &&
                   (strcmp(verb, "press") == 0 || strcmp(verb, "release") == 0 ||
                    strcmp(verb, "click") == 0)) {
            if (strcmp(verb, "release") != 0) {
                zwlr_virtual_pointer_v1_button(pointer, now_ms(), button,
                                               WL_POINTER_BUTTON_STATE_PRESSED);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
            if (strcmp(verb, "press") != 0) {
                if (strcmp(verb, "click") == 0) {
                    wl_display_flush(display);
                    pause_ms(30);
                }
                zwlr_virtual_pointer_v1_button(pointer, now_ms(), button,
                                               WL_POINTER_BUTTON_STATE_RELEASED);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else {
            printf("error: cannot read '%.*s'\n", (int)strcspn(line, "\n"), line);
            continue;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "virtual_pointer: lost the Wayland display\n");
            return 1;
        }
        printf("ok\n");
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
