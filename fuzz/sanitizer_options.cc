// Sanitizer settings built into every fuzz target, so that a target run by
// hand behaves like one run by `make fuzz`.
extern "C" {

// AddressSanitizer keeps freed memory in a quarantine to catch its later use;
// its default of 256 MB alone would break the 100 MB limit that the targets
// hold hostile inputs to, and even 16 MB lets the resident size creep up to
// it over a long run. One input makes few allocations, so a small quarantine
// still catches a use after free within it.
const char* __asan_default_options() {
  return "quarantine_size_mb=4:thread_local_quarantine_size_kb=64:malloc_context_size=12";
}

const char* __ubsan_default_options() { return "print_stacktrace=1"; }

}
