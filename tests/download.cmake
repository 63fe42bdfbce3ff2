# Test targets of the sample codec, the page decoder and the normal-memory download.
add_executable(qv7_download_tests
    NormalDownloadTest.cpp
    PageDecoderTest.cpp
    SampleCodecTest.cpp
)
target_link_libraries(qv7_download_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_download_tests DISCOVERY_TIMEOUT 60)
