#include <gtest/gtest.h>
#include "maze/grid.h"
TEST(Grid, Placeholder) { EXPECT_EQ(kelvaro::CellIndex(1, 0), 32); }
