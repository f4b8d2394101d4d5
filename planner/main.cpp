// The debt-liquidation planner.
int main() {
  return 0;
}
