// The texts of palette refusals name the line where the fault is and say what is wrong.
#include "palette/PaletteMessages.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Builds failed palette reads by hand, with no file behind them, and checks the texts
// PaletteRefusalReason makes of them. One pass over the list tests what holds for each refusal:
// the text is a single line, it opens with the line number where there is one, and no two refusals
// share a text. Exact wordings of a few follow.
PaletteRead Refusal(PaletteFault fault, int line = 0)
{
    PaletteRead read;
    read.fault = fault;
    read.line = line;
    return read;
}

TEST(PaletteMessages, EveryRefusalHasItsOwnReasonNamingItsLine)
{
    PaletteRead unreadable = Refusal(PaletteFault::CannotRead);
    unreadable.reason = QStringLiteral("No such file or directory");
    PaletteRead fewer = Refusal(PaletteFault::CountMismatch, 3);
    fewer.count = 16;
    fewer.found = 15;
    // Differs from fewer in the flag alone, so the test for repeated texts also shows that
    // moreLines changes the wording.
    PaletteRead more = fewer;
    more.moreLines = true;
    PaletteRead raw = Refusal(PaletteFault::WrongLength);
    raw.length = 513;
    PaletteRead past = Refusal(PaletteFault::PastLastBank);
    past.count = 48;
    past.bank = 14;
    const PaletteRead refusals[] = {
        unreadable, Refusal(PaletteFault::UnknownEnding), Refusal(PaletteFault::NotJascPal, 1),
        Refusal(PaletteFault::UnknownVersion, 2), Refusal(PaletteFault::BadCount, 3), fewer, more,
        Refusal(PaletteFault::NotANumber, 7), Refusal(PaletteFault::NotThreeNumbers, 8),
        Refusal(PaletteFault::ValueOutOfRange, 9), raw, Refusal(PaletteFault::NoColourTable), past,
    };
    QSet<QString> seen;
    for (const PaletteRead &read : refusals) {
        const QString reason = PaletteRefusalReason(read);
        SCOPED_TRACE(reason.toStdString());
        EXPECT_FALSE(reason.contains(QLatin1Char('\n')));
        // Faults that leave the line at 0 concern no single line, so no prefix is asked of them.
        if (read.line > 0) {
            EXPECT_TRUE(reason.startsWith(QStringLiteral("Line %1 ").arg(read.line)));
        }
        EXPECT_FALSE(seen.contains(reason));
        seen.insert(reason);
    }
    EXPECT_EQ(PaletteRefusalReason(unreadable), unreadable.reason);
    EXPECT_EQ(PaletteRefusalReason(fewer), QStringLiteral("Line 3 gives 16 colours, but only 15 colour lines follow it."));
    // Bank 14 starts at colour 14 * 16 = 224, so 48 colours would end at 224 + 47 = 271, while the
    // last bank ends at 255.
    EXPECT_EQ(PaletteRefusalReason(past),
              QStringLiteral("Its 48 colours placed at Pal E [15] would reach colour 271, past the last bank, Pal F [16]."));
    EXPECT_TRUE(PaletteRefusalReason(raw).contains(QStringLiteral("513 bytes")));
    EXPECT_TRUE(PaletteRefusalReason(PaletteRead()).isEmpty());
}

} // namespace
