# Test targets of the sample codec, the page decoder and the normal-memory download.
add_executable(qv7_download_tests
    NormalDownloadTest.cpp
    PageDecoderTest.cpp
    SampleCodecTest.cpp
)
target_link_libraries(qv7_download_tests PRIVATE qv7core qv7sim GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_download_tests DISCOVERY_TIMEOUT 60)

# The status window, on Qt's offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(qv7_download_gui_tests
    DownloadStatusDlgTest.cpp
    GuiTestMain.cpp
)
target_link_libraries(qv7_download_gui_tests PRIVATE qv7qt GTest::gtest)
gtest_discover_tests(qv7_download_gui_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
