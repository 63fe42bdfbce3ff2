# The continuous-memory (ring) dump: its arithmetic, and the controller over a real link
# and a fake port, dumping into a scratch workspace.
add_executable(qv7_ring_tests
    ContinuousDumpTest.cpp
    RingSituationTest.cpp
)
target_link_libraries(qv7_ring_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_ring_tests DISCOVERY_TIMEOUT 60)

# The choice window and the overrun summary, on Qt's offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(qv7_ring_gui_tests
    GuiTestMain.cpp
    RingDialogsTest.cpp
)
target_link_libraries(qv7_ring_gui_tests PRIVATE qv7qt GTest::gtest)
gtest_discover_tests(qv7_ring_gui_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
