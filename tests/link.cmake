# Test targets of the instrument link.
add_executable(qv7_link_tests
    InstrumentLinkTest.cpp
    InstrumentRegistryTest.cpp
)
target_link_libraries(qv7_link_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_link_tests DISCOVERY_TIMEOUT 60)
