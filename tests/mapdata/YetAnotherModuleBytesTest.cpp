/*
 * Pins down how InsertBytes and DeleteBytes change a ten-byte buffer in place. A table of rows
 * runs one call each on a fresh copy of the bytes 1 to 10, and a separate test covers refused
 * calls, which must leave the buffer as it was.
 */
#include "mapdata/YetAnotherModule.h"

#include <gtest/gtest.h>

using namespace YetAnotherModule;

namespace {

ByteBuffer oneToTen()
{
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

struct Row {
    bool insert;
    int offset, count;
    ByteBuffer expected;
};

class InsertDelete : public ::testing::TestWithParam<Row> {};

TEST_P(InsertDelete, KeepsTheEndRule)
{
    const Row row = GetParam();
    ByteBuffer buffer = oneToTen();
    if (row.insert)
        InsertBytes(buffer, row.offset, row.count);
    else
        DeleteBytes(buffer, row.offset, row.count);
    EXPECT_EQ(buffer, row.expected);
}

// Once offset + count reaches 9, one less than the length, the call works on the tail instead of
// at the offset. Inserting 1 at 8 appends the zero, while 1 at 7 goes in before the 8; deleting 2
// at 7 drops 9 and 10, not 8 and 9.
INSTANTIATE_TEST_SUITE_P(
    Table, InsertDelete,
    ::testing::Values(
        Row{true, 2, 2, {1, 2, 0, 0, 3, 4, 5, 6, 7, 8, 9, 10}},
        Row{true, 10, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}},
        Row{true, 9, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
        Row{true, 8, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
        Row{true, 7, 1, {1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10}},
        Row{true, 0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        Row{true, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        Row{true, 3, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        Row{false, 2, 2, {1, 2, 5, 6, 7, 8, 9, 10}},
        Row{false, 8, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
        Row{false, 7, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
        Row{false, 6, 2, {1, 2, 3, 4, 5, 6, 9, 10}},
        Row{false, 4, 1, {1, 2, 3, 4, 6, 7, 8, 9, 10}},
        Row{false, 0, 9, {1}},
        Row{false, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        Row{false, 3, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}));

TEST(InsertDeleteErrors, NegativeOffsetOrEmptyingIsRefusedUnchanged)
{
    ByteBuffer buffer = oneToTen();
    try {
        InsertBytes(buffer, -1, 1);
        FAIL() << "no error";
    } catch (const SubscriptOutOfRange &e) {
        EXPECT_EQ(e.errorNumber, 9);
    }
    EXPECT_THROW(DeleteBytes(buffer, -1, 1), SubscriptOutOfRange);
    EXPECT_THROW(DeleteBytes(buffer, 0, 10), SubscriptOutOfRange);
    // A count above the whole length is refused, not cut down to fit.
    EXPECT_THROW(DeleteBytes(buffer, 5, 11), SubscriptOutOfRange);
    EXPECT_EQ(buffer, oneToTen());
    // A count of zero is no error even with a bad offset.
    EXPECT_NO_THROW(InsertBytes(buffer, -1, 0));
}

} // namespace
