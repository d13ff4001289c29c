// options.cpp — run-time defaults of the sanitizer build, linked into every program of it (the
// game, tests, tools, benchmarks and fuzzers), so that ctest, the end-to-end scripts and a
// developer's own run all check the same way. ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS set
// in the environment still override them.
//
// Any finding ends the program with an error, leaks included; the only leaks let through are
// those of the system libraries listed in lsan.supp, each with its reason.

#ifndef BRISKVANE_SOURCE_DIR
#error "BRISKVANE_SOURCE_DIR names the checkout holding sanitizers/lsan.supp"
#endif

extern "C" {

const char *__asan_default_options(void)
{
    return "halt_on_error=1:detect_leaks=1:strict_string_checks=1:"
           "check_initialization_order=1:detect_stack_use_after_return=0";
}

const char *__ubsan_default_options(void)
{
    return "halt_on_error=1:print_stacktrace=1";
}

const char *__lsan_default_options(void)
{
    return "suppressions=" BRISKVANE_SOURCE_DIR "/sanitizers/lsan.supp:print_suppressions=0";
}

}  // extern "C"
