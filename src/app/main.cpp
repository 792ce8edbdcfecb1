#include "engine/core/Runtime.h"

int main() {
  for (int i = 0; i < 60; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);
  return 0;
}
