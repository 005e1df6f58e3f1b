// tieval: the analysis program (being assembled).
int main() { return 0; }
