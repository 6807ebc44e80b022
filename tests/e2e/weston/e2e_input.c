/* A weston module for end-to-end tests: a seat with a pointer and a keyboard
 * that a test drives over a UNIX socket, as xdotool drives an X server, and
 * the compositor's answer to where the windows are, which a Wayland client
 * is never told.
 *
 * The socket is $XDG_RUNTIME_DIR/tavrel-e2e-input. Each request is one line,
 * and each is answered by what it asks for followed by a line "ok" (or one
 * line "error ..."), once the compositor has dealt with it:
 *   motion X Y              the pointer to (X, Y) on the desktop
 *   button CODE press|release   a button by its evdev code (BTN_LEFT 272)
 *   key CODE press|release  a key by its evdev code
 *   windows                 "ID X Y WIDTH HEIGHT TITLE" for every mapped
 *                           window, topmost first (a pop-up menu has no
 *                           title)
 *   output                  "X Y WIDTH HEIGHT" of the first output
 *   pointer                 "X Y" of the pointer
 *   focus                   the ID of the window with the keyboard, or "none"
 */
#define _GNU_SOURCE /* accept4 */

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

/* libweston-10 exports these for its backends, but declares them only in a
 * header it does not install (libweston/backend.h, libweston-internal.h).
 * The prototypes are those of weston 10.0. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec,
                      const char* seat_name);
void weston_seat_release(struct weston_seat* seat);
int weston_seat_init_pointer(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x,
                            double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);
void notify_pointer_frame(struct weston_seat* seat);

struct e2e_input {
    struct weston_compositor* compositor;
    struct weston_seat seat;
    struct wl_event_source* listener;
    struct wl_listener destroy;
    char path[108];
    int fd;
};

struct e2e_client {
    struct e2e_input* input;
    struct wl_event_source* source;
    int fd;
    char buf[512];
    size_t len;
};

static void reply(struct e2e_client* c, const char* text) {
    size_t left = strlen(text);
    while (left > 0) {
        ssize_t n = write(c->fd, text, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        left -= (size_t)n;
    }
}

static const char* window_id(struct weston_surface* surface, char* buf, size_t size) {
    snprintf(buf, size, "%#lx", (unsigned long)(uintptr_t)surface);
    return buf;
}

static void list_windows(struct e2e_client* c) {
    struct weston_view* view;
    char line[512], id[32];

    wl_list_for_each(view, &c->input->compositor->view_list, link) {
        struct weston_desktop_surface* ds = weston_surface_get_desktop_surface(view->surface);
        struct weston_geometry g;
        const char* title;
        float x, y;

        if (!ds || !weston_view_is_mapped(view))
            continue;
        /* The window's own rectangle, without the shadows a client
         * may draw around it. */
        g = weston_desktop_surface_get_geometry(ds);
        weston_view_to_global_float(view, (float)g.x, (float)g.y, &x, &y);
        title = weston_desktop_surface_get_title(ds);
        snprintf(line, sizeof line, "%s %d %d %d %d %s\n", window_id(view->surface, id, sizeof id),
                 (int)x, (int)y, g.width, g.height, title ? title : "");
        reply(c, line);
    }
}

static void run_command(struct e2e_client* c, char* cmd) {
    struct weston_seat* seat = &c->input->seat;
    struct timespec now;
    char state[16], line[128];
    double x, y;
    int code;

    weston_compositor_get_time(&now);
    if (sscanf(cmd, "motion %lf %lf", &x, &y) == 2) {
        notify_motion_absolute(seat, &now, x, y);
        notify_pointer_frame(seat);
    } else if (sscanf(cmd, "button %d %15s", &code, state) == 2) {
        notify_button(seat, &now, code,
                      strcmp(state, "press") == 0 ? WL_POINTER_BUTTON_STATE_PRESSED
                                                  : WL_POINTER_BUTTON_STATE_RELEASED);
        notify_pointer_frame(seat);
    } else if (sscanf(cmd, "key %d %15s", &code, state) == 2) {
        notify_key(seat, &now, (uint32_t)code,
                   strcmp(state, "press") == 0 ? WL_KEYBOARD_KEY_STATE_PRESSED
                                               : WL_KEYBOARD_KEY_STATE_RELEASED,
                   STATE_UPDATE_AUTOMATIC);
    } else if (strcmp(cmd, "windows") == 0) {
        list_windows(c);
    } else if (strcmp(cmd, "output") == 0) {
        struct weston_output* o;
        wl_list_for_each(o, &c->input->compositor->output_list, link) {
            snprintf(line, sizeof line, "%d %d %d %d\n", o->x, o->y, o->width, o->height);
            reply(c, line);
            break;
        }
    } else if (strcmp(cmd, "pointer") == 0) {
        struct weston_pointer* p = weston_seat_get_pointer(seat);
        snprintf(line, sizeof line, "%d %d\n", wl_fixed_to_int(p->x), wl_fixed_to_int(p->y));
        reply(c, line);
    } else if (strcmp(cmd, "focus") == 0) {
        struct weston_keyboard* k = weston_seat_get_keyboard(seat);
        char id[32];
        snprintf(line, sizeof line, "%s\n", k->focus ? window_id(k->focus, id, sizeof id) : "none");
        reply(c, line);
    } else {
        reply(c, "error unknown request\n");
        return;
    }
    reply(c, "ok\n");
}

static void client_close(struct e2e_client* c) {
    wl_event_source_remove(c->source);
    close(c->fd);
    free(c);
}

static int client_readable(int fd, uint32_t mask, void* data) {
    struct e2e_client* c = data;
    char* nl;
    ssize_t n;

    (void)mask;
    n = read(fd, c->buf + c->len, sizeof c->buf - 1 - c->len);
    if (n <= 0) {
        if (n < 0 && errno == EINTR)
            return 0;
        client_close(c);
        return 0;
    }
    c->len += (size_t)n;
    c->buf[c->len] = '\0';
    while ((nl = strchr(c->buf, '\n'))) {
        *nl = '\0';
        run_command(c, c->buf);
        c->len -= (size_t)(nl + 1 - c->buf);
        memmove(c->buf, nl + 1, c->len + 1);
    }
    if (c->len == sizeof c->buf - 1) /* a line too long to be ours */
        client_close(c);
    return 0;
}

static int accept_client(int fd, uint32_t mask, void* data) {
    struct e2e_input* input = data;
    struct e2e_client* c;
    int cfd;

    (void)mask;
    cfd = accept4(fd, NULL, NULL, SOCK_CLOEXEC);
    if (cfd < 0)
        return 0;
    c = calloc(1, sizeof *c);
    if (!c) {
        close(cfd);
        return 0;
    }
    c->input = input;
    c->fd = cfd;
    c->source = wl_event_loop_add_fd(wl_display_get_event_loop(input->compositor->wl_display), cfd,
                                     WL_EVENT_READABLE, client_readable, c);
    return 0;
}

static void compositor_destroyed(struct wl_listener* listener, void* data) {
    struct e2e_input* input = wl_container_of(listener, input, destroy);

    (void)data;
    wl_event_source_remove(input->listener);
    close(input->fd);
    unlink(input->path);
    weston_seat_release(&input->seat);
    free(input);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    struct sockaddr_un addr = {.sun_family = AF_UNIX};
    struct e2e_input* input;

    (void)argc;
    (void)argv;
    if (!runtime)
        return -1;
    input = calloc(1, sizeof *input);
    if (!input)
        return -1;
    input->compositor = compositor;
    if (snprintf(input->path, sizeof input->path, "%s/tavrel-e2e-input", runtime) >=
        (int)sizeof input->path) {
        free(input);
        return -1;
    }
    weston_seat_init(&input->seat, compositor, "e2e");
    weston_seat_init_pointer(&input->seat);
    weston_seat_init_keyboard(&input->seat, NULL);

    input->fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    strcpy(addr.sun_path, input->path);
    unlink(input->path);
    if (input->fd < 0 || bind(input->fd, (struct sockaddr*)&addr, sizeof addr) != 0 ||
        listen(input->fd, 4) != 0) {
        weston_log("e2e input: no socket at %s: %s\n", input->path, strerror(errno));
        if (input->fd >= 0)
            close(input->fd);
        weston_seat_release(&input->seat);
        free(input);
        return -1;
    }
    input->listener = wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display),
                                           input->fd, WL_EVENT_READABLE, accept_client, input);
    input->destroy.notify = compositor_destroyed;
    wl_signal_add(&compositor->destroy_signal, &input->destroy);
    return 0;
}
