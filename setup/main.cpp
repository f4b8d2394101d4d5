// The set-up program for the colours and the printer; a stub until it is written, it exits
// at once.
int main() {
  return 0;
}
