// The floor a whole analysis is measured against: a program that starts, reads
// the test data file named on its command line, converts every number with
// std::from_chars, takes the extended-precision logarithm of each and sums
// them. Nothing a test data file needs can take less; make measure runs it
// beside tieval on the same file. Built statically, so start-up is only what
// a C++ program must pay.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: floor FILE\n", stderr);
    return 2;
  }
  int fd = ::open(argv[1], O_RDONLY);
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::string text;
  char chunk[1 << 16];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
  ::close(fd);
  long double sum = 0;
  long count = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\r' || *p == '\n' || *p == ',' || *p == '\t')) ++p;
    if (p == end) break;
    double value = 0;
    auto [stop, error] = std::from_chars(p, end, value);
    if (error != std::errc{} || stop == p) {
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
