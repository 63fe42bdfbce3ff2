# The data document: report and section lists, loading with the load-time statistics,
# overrun detection. Files written in a scratch folder, no device.
add_executable(qv7_document_tests
    DataDocumentTest.cpp
    DataFileOpeningTest.cpp
    OpenDocumentTest.cpp
    LoadStatisticsTest.cpp
    SampleRowsTest.cpp
)
target_link_libraries(qv7_document_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_document_tests DISCOVERY_TIMEOUT 60)

# The exports of the shown rows: workbook, CSV, mean kinetic temperature, and the printed
# table's layout. The workbook is read back with unzip.
add_executable(qv7_export_tests ExportTest.cpp PrintLayoutTest.cpp)
target_link_libraries(qv7_export_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_export_tests DISCOVERY_TIMEOUT 60)
