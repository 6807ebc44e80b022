/* The least any program starter can do on this machine: wait for a timer on
 * the monotonic clock, then posix_spawn a program, once a second. Run with
 * the engine benchmark's stamp program, its figures are the floor that the
 * engine's own start error is read against: the time to wake an idle
 * process, and to create and load a new one, with nothing of ours in it.
 * Arguments: the program, the number of starts, the stamp log. Prints one
 * line per start, "index deadline called returned", in real-time seconds:
 * the moment the start was due, and the moments just before and after the
 * posix_spawn call. */
#include <spawn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double real_now(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char* argv[]) {
    if (argc != 4) {
        fprintf(stderr, "usage: start_floor PROGRAM COUNT LOG\n");
        return 2;
    }
    const int count = atoi(argv[2]);
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    if (timer < 0) {
        perror("timerfd_create");
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        const double deadline = real_now() + 1.0;
        const struct itimerspec second = {{0, 0}, {1, 0}};
        uint64_t expirations = 0;
        if (timerfd_settime(timer, 0, &second, NULL) != 0 ||
            read(timer, &expirations, sizeof expirations) != sizeof expirations) {
            perror("timer");
            return 1;
        }
        char index[16];
        snprintf(index, sizeof index, "%d", i);
        char* args[] = {argv[1], index, argv[3], NULL};
        pid_t child = 0;
        const double called = real_now();
        const int rc = posix_spawn(&child, argv[1], NULL, NULL, args, environ);
        const double returned = real_now();
        if (rc != 0) {
            fprintf(stderr, "posix_spawn: %d\n", rc);
            return 1;
        }
        printf("%d %.9f %.9f %.9f\n", i, deadline, called, returned);
        fflush(stdout);
        waitpid(child, NULL, 0);
    }
    return 0;
}
