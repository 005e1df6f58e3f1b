// The floor a whole analysis is measured against: a program that starts, reads
// the test data file named on its command line into a buffer of the file's
// own size (not cleared first), steps over the blanks and line ends between
// the numbers without looking at them further, converts every number with
// std::from_chars, takes the extended-precision logarithm of each and sums
// them: what any reader of a test data file must do, with the standard
// library's conversion. make measure runs it beside tieval on the same file.
// Built statically, so start-up is only what a C++ program must pay.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: floor FILE\n", stderr);
    return 2;
  }
  int fd = ::open(argv[1], O_RDONLY);
  struct stat status;
  if (fd < 0 || ::fstat(fd, &status) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  auto size = static_cast<std::size_t>(status.st_size);
  std::unique_ptr<char[]> text(new char[size]);  // not value-initialised: never cleared
  std::size_t held = 0;
  for (ssize_t n; held < size && (n = ::read(fd, text.get() + held, size - held)) > 0;) {
    held += static_cast<std::size_t>(n);
  }
  ::close(fd);
  long double sum = 0;
  long count = 0;
  const char* p = text.get();
  const char* end = p + held;
  while (p < end) {
    // Everything below '+' (blank, CR, LF, tab) separates numbers.
    if (static_cast<unsigned char>(*p) < '+') {
      ++p;
      continue;
    }
    double value = 0;
    auto [stop, error] = std::from_chars(p, end, value);
    if (error != std::errc{}) {
      ++p;
      continue;
    }
    p = stop;
    sum += std::log(static_cast<long double>(value > 0 ? value : 1));
    ++count;
  }
  std::printf("%ld values, sum of logarithms %.6Lf\n", count, sum);
  return 0;
}
