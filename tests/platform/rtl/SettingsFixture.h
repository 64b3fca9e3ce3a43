#pragma once
// Tests that change the process-wide formatting variables or the code page derive
// from this, so the next test starts from the defaults again.
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

class TSettingsTest : public testing::Test {
protected:
    void TearDown() override
    {
        ResetFormatSettings();
        SetSystemCodePage(cpUTF8);
    }
};

template<typename Param> class TSettingsParamTest : public testing::TestWithParam<Param> {
protected:
    void TearDown() override
    {
        ResetFormatSettings();
        SetSystemCodePage(cpUTF8);
    }
};
