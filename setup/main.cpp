// The set-up program: colours and printer.
int main() {
  return 0;
}
