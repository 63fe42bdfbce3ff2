# The data document: report and section lists, loading with the load-time statistics,
# overrun detection. Files written in a scratch folder, no device.
add_executable(qv7_document_tests
    DataDocumentTest.cpp
    OpenDocumentTest.cpp
    LoadStatisticsTest.cpp
)
target_link_libraries(qv7_document_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_document_tests DISCOVERY_TIMEOUT 60)
