# Build description of the game library for the phone (NDK build).
LOCAL_PATH := $(call my-dir)

include $(CLEAR_VARS)

LOCAL_MODULE := cloudbreaker
LOCAL_MODULE_FILENAME := libcloudbreaker

LOCAL_SRC_FILES := main.cpp HostBridge.cpp \
    $(subst $(LOCAL_PATH)/,,$(wildcard $(LOCAL_PATH)/../Classes/*/*.cpp)) \
    $(subst $(LOCAL_PATH)/,,$(wildcard $(LOCAL_PATH)/../engine/src/*.cpp))

LOCAL_C_INCLUDES := $(LOCAL_PATH)/../Classes \
    $(LOCAL_PATH)/../engine/include

LOCAL_CPPFLAGS := -std=c++20 -Wall -Wextra -fexceptions
LOCAL_LDLIBS := -llog

include $(BUILD_SHARED_LIBRARY)

