#pragma once

#include "TestHome.h"
#include "TestPlatform.h"

#include <QTest>

// Like QTEST_MAIN, but with a temporary HOME set before the application object exists.
#define BREVINK_TEST_MAIN(TestObject, Application)                                                                     \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        int exitCode = 0;                                                                                              \
        {                                                                                                              \
            TestHome home;                                                                                             \
            Application app(argc, argv);                                                                               \
            TestObject test(home);                                                                                     \
            exitCode = QTest::qExec(&test, argc, argv);                                                                \
        }                                                                                                              \
        return endTestProcess(exitCode);                                                                               \
    }
