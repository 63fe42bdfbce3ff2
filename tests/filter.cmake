# The limit filter, its dialogs' rules, the graph's limit lines, the formatted text
# export and the report pages. Core only, no display.
add_executable(qv7_filter_tests
    FilterSetupRulesTest.cpp
    LimitFilterTest.cpp
    ReportPagesTest.cpp
    TextExportTest.cpp
)
target_link_libraries(qv7_filter_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_filter_tests DISCOVERY_TIMEOUT 60)
