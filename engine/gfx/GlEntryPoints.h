#pragma once

#include <GLES3/gl3.h>

namespace Orvex
{
// Optional OpenGL ES functions the device calls only through this table
// (null = not available). One table per API version; the capability set-up
// fills the one for the context's version and makes it the active one.
struct GlesEntryPoints
{
    void(GL_APIENTRY* glPushGroupMarkerEXT)(GLsizei length, const GLchar* marker) = nullptr;
    void(GL_APIENTRY* glPopGroupMarkerEXT)() = nullptr;
    void(GL_APIENTRY* glGenQueries)(GLsizei n, GLuint* ids) = nullptr;
    void(GL_APIENTRY* glDeleteQueries)(GLsizei n, const GLuint* ids) = nullptr;
    void(GL_APIENTRY* glBeginQuery)(GLenum target, GLuint id) = nullptr;
    void(GL_APIENTRY* glEndQuery)(GLenum target) = nullptr;
    void(GL_APIENTRY* glGetQueryObjectuiv)(GLuint id, GLenum pname, GLuint* params) = nullptr;
    void(GL_APIENTRY* glGetProgramBinary)(GLuint program, GLsizei bufSize, GLsizei* length, GLenum* binaryFormat,
                                          void* binary) = nullptr;
    void(GL_APIENTRY* glProgramBinary)(GLuint program, GLenum binaryFormat, const void* binary,
                                       GLsizei length) = nullptr;
    void(GL_APIENTRY* glGetActiveUniformBlockiv)(GLuint program, GLuint index, GLenum pname, GLint* params) = nullptr;
    void(GL_APIENTRY* glGetActiveUniformBlockName)(GLuint program, GLuint index, GLsizei bufSize, GLsizei* length,
                                                   GLchar* name) = nullptr;
    void(GL_APIENTRY* glUniformBlockBinding)(GLuint program, GLuint index, GLuint binding) = nullptr;
    void(GL_APIENTRY* glGetActiveUniformsiv)(GLuint program, GLsizei count, const GLuint* indices, GLenum pname,
                                             GLint* params) = nullptr;
    void(GL_APIENTRY* glBindBufferBase)(GLenum target, GLuint index, GLuint buffer) = nullptr;
    void*(GL_APIENTRY* glMapBufferRange)(GLenum target, GLintptr offset, GLsizeiptr length,
                                         GLbitfield access) = nullptr;
    GLboolean(GL_APIENTRY* glUnmapBuffer)(GLenum target) = nullptr;
    void(GL_APIENTRY* glFlushMappedBufferRange)(GLenum target, GLintptr offset, GLsizeiptr length) = nullptr;
    void(GL_APIENTRY* glRenderbufferStorageMultisample)(GLenum target, GLsizei samples, GLenum format, GLsizei width,
                                                        GLsizei height) = nullptr;
    void(GL_APIENTRY* glAlphaFuncQCOM)(GLenum func, GLclampf ref) = nullptr;
    void(GL_APIENTRY* glDebugMessageControl)(GLenum source, GLenum type, GLenum severity, GLsizei count,
                                             const GLuint* ids, GLboolean enabled) = nullptr;
    void(GL_APIENTRY* glDebugMessageCallback)(void* callback, const void* userParam) = nullptr;
    void(GL_APIENTRY* glQueryCounter)(GLuint id, GLenum target) = nullptr;
    void(GL_APIENTRY* glGetQueryObjectui64v)(GLuint id, GLenum pname, GLuint64* params) = nullptr;
};

// Pointers kept beside the table for the extension paths of the 2.0 device.
struct GlesExtensionEntryPoints
{
    void(GL_APIENTRY* glDiscardFramebufferEXT)(GLenum target, GLsizei count, const GLenum* attachments) = nullptr;
    void*(GL_APIENTRY* glMapBufferOES)(GLenum target, GLenum access) = nullptr;
    void(GL_APIENTRY* glDrawBuffersNV)(GLsizei n, const GLenum* bufs) = nullptr;
    void(GL_APIENTRY* renderbufferStorageMultisample)(GLenum target, GLsizei samples, GLenum format, GLsizei width,
                                                      GLsizei height) = nullptr;
    void(GL_APIENTRY* glResolveMultisampleFramebufferAPPLE)() = nullptr;
    void(GL_APIENTRY* framebufferTexture2DMultisample)(GLenum target, GLenum attachment, GLenum textarget,
                                                       GLuint texture, GLint level, GLsizei samples) = nullptr;
};

// The active table (the one of the context's version).
const GlesEntryPoints& GetGlesEntryPoints();
GlesExtensionEntryPoints& GetGlesExtensionEntryPoints();

void InitGlesEntryPointsGLES20();
void InitGlesEntryPointsGLES30();

// The platform layer that created the context knows how to find extension
// functions (core ones are found in the process's own symbols).
using GLProcAddressLoader = void* (*)(const char* name);
void SetGLProcAddressLoader(GLProcAddressLoader loader);

// Null when the function is not available.
void* GetGLEntryPoint(const char* name);
// The first of name, nameKHR, nameOES, nameEXT, nameNV that is available.
void* GetGLEntryPointWithSuffixes(const char* name);

} // namespace Orvex
