/*
 * Guards the decoder's range check against the grading. For every test, each record carries the
 * marks that AccuracyMarkOf and SpeedMarkOf give, formatted as 4-character text, and must decode
 * after encoding.
 */
#include "core/edition.h"
#include "core/record.h"
#include "evaluation/grading.h"

#include <gtest/gtest.h>

TEST(ResultRecord, EveryMarkTheGradingGivesDecodes) {
    // The range check must never refuse a record the program wrote.
    for (int test = FirstTest; test <= LastTest; ++test) {
        // Steps of 7 tenths end at 5999, so speeds run from 0 to 599.9 and percents from 0 to
        // 5.999.
        for (int tenths = 0; tenths <= 6000; tenths += 7) {
            ResultRecord r;
            r.day = 7;
            r.month = 12;
            r.year = 2026;
            r.test = test;
            r.netSpeed = tenths / 10.0;
            r.errorPercent = tenths / 1000.0;
            r.accuracyMarkText = FormatFixed(AccuracyMarkOf(r.errorPercent), 2, 4);
            r.speedMarkText = FormatFixed(SpeedMarkOf(r.netSpeed, ThresholdsOfTest(test)), 2, 4);
            const std::string stored = EncodeResultRecord(r);
            const std::size_t end1 = stored.find("\r\n");
            ASSERT_TRUE(DecodeResultRecord(stored.substr(0, end1),
                                           stored.substr(end1 + 2, stored.size() - end1 - 4)))
                << "test " << test << ", " << r.accuracyMarkText << " " << r.speedMarkText;
        }
    }
}
