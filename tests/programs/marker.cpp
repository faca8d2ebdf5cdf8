// A program that does nothing but leave a file named "marker-ran" in its
// current directory. The shell's tests plant it under the name of a system
// program: the mark tells that the plant ran instead of the real one.
#include <fstream>

int main() {
  std::ofstream("marker-ran") << "ran\n";
  return 0;
}
