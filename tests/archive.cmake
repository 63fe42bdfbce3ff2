# Archives and sorting: files in a scratch folder, no device.
add_executable(qv7_archive_tests ArchiveTest.cpp)
target_include_directories(qv7_archive_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(qv7_archive_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_archive_tests DISCOVERY_TIMEOUT 60)
