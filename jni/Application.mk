APP_STL := c++_static
APP_ABI := armeabi-v7a arm64-v8a
APP_PLATFORM := android-21
APP_CPPFLAGS := -std=c++20
