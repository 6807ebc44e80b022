/* The program that the engine benchmark's events start: it writes down the
 * moment it runs, as early as a program can, and ends. Plain C with nothing
 * but the C library, so that loading it adds as little as possible to the
 * time being measured. Arguments: the event's number and the log file. */
#include <stdio.h>
#include <time.h>

int main(int argc, char* argv[]) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (argc < 3) {
        return 2;
    }
    FILE* log = fopen(argv[2], "a");
    if (log == NULL) {
        return 1;
    }
    fprintf(log, "%s %lld.%09ld\n", argv[1], (long long)now.tv_sec, now.tv_nsec);
    fclose(log);
    return 0;
}
