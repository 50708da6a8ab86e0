#pragma once

#include <GLES3/gl3.h>

namespace Orvex
{
// Every core OpenGL ES function the device calls, as
//   X(return type, name without "gl", (parameters), (arguments)).
// The device calls them through GlDispatch so that a recording dispatch can
// stand between the device and the driver.
#define ORVEX_GL_FUNCTIONS(X)                                                                                          \
    X(void, ActiveTexture, (GLenum texture), (texture))                                                                \
    X(void, AttachShader, (GLuint program, GLuint shader), (program, shader))                                          \
    X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name), (program, index, name))            \
    X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer))                                              \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))                               \
    X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))                            \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage), (target, size, data, usage)) \
    X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),                        \
      (target, offset, size, data))                                                                                    \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                                           \
    X(void, BlendEquationSeparate, (GLenum modeRGB, GLenum modeAlpha), (modeRGB, modeAlpha))                           \
    X(void, BlendFuncSeparate, (GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha),                       \
      (srcRGB, dstRGB, srcAlpha, dstAlpha))                                                                            \
    X(GLenum, CheckFramebufferStatus, (GLenum target), (target))                                                       \
    X(void, Clear, (GLbitfield mask), (mask))                                                                          \
    X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))                                    \
    X(void, ClearDepthf, (GLfloat d), (d))                                                                             \
    X(void, ClearStencil, (GLint s), (s))                                                                              \
    X(void, ColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a))                             \
    X(void, CompressedTexImage2D,                                                                                      \
      (GLenum target, GLint level, GLenum internalFormat, GLsizei width, GLsizei height, GLint border,                 \
       GLsizei imageSize, const void* data),                                                                           \
      (target, level, internalFormat, width, height, border, imageSize, data))                                         \
    X(void, CompressedTexSubImage2D,                                                                                   \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,         \
       GLsizei imageSize, const void* data),                                                                           \
      (target, level, xoffset, yoffset, width, height, format, imageSize, data))                                       \
    X(void, CopyTexSubImage2D,                                                                                         \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height),     \
      (target, level, xoffset, yoffset, x, y, width, height))                                                          \
    X(void, CompileShader, (GLuint shader), (shader))                                                                  \
    X(GLuint, CreateProgram, (void), ())                                                                               \
    X(GLuint, CreateShader, (GLenum type), (type))                                                                     \
    X(void, CullFace, (GLenum mode), (mode))                                                                           \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))                                           \
    X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))                            \
    X(void, DeleteProgram, (GLuint program), (program))                                                                \
    X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))                         \
    X(void, DeleteShader, (GLuint shader), (shader))                                                                   \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                                        \
    X(void, DepthFunc, (GLenum func), (func))                                                                          \
    X(void, DepthMask, (GLboolean flag), (flag))                                                                       \
    X(void, Disable, (GLenum cap), (cap))                                                                              \
    X(void, DisableVertexAttribArray, (GLuint index), (index))                                                         \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                               \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),                              \
      (mode, count, type, indices))                                                                                    \
    X(void, Enable, (GLenum cap), (cap))                                                                               \
    X(void, EnableVertexAttribArray, (GLuint index), (index))                                                          \
    X(void, Finish, (void), ())                                                                                        \
    X(void, Flush, (void), ())                                                                                         \
    X(void, FramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum rbTarget, GLuint renderbuffer),         \
      (target, attachment, rbTarget, renderbuffer))                                                                    \
    X(void, FramebufferTexture2D, (GLenum target, GLenum attachment, GLenum texTarget, GLuint texture, GLint level),   \
      (target, attachment, texTarget, texture, level))                                                                 \
    X(void, FrontFace, (GLenum mode), (mode))                                                                          \
    X(void, GenBuffers, (GLsizei n, GLuint * buffers), (n, buffers))                                                   \
    X(void, GenerateMipmap, (GLenum target), (target))                                                                 \
    X(void, GenFramebuffers, (GLsizei n, GLuint * framebuffers), (n, framebuffers))                                    \
    X(void, GenRenderbuffers, (GLsizei n, GLuint * renderbuffers), (n, renderbuffers))                                 \
    X(void, GenTextures, (GLsizei n, GLuint * textures), (n, textures))                                                \
    X(void, GetActiveAttrib,                                                                                           \
      (GLuint program, GLuint index, GLsizei bufSize, GLsizei * length, GLint * size, GLenum * type, GLchar * name),   \
      (program, index, bufSize, length, size, type, name))                                                             \
    X(void, GetActiveUniform,                                                                                          \
      (GLuint program, GLuint index, GLsizei bufSize, GLsizei * length, GLint * size, GLenum * type, GLchar * name),   \
      (program, index, bufSize, length, size, type, name))                                                             \
    X(GLint, GetAttribLocation, (GLuint program, const GLchar* name), (program, name))                                 \
    X(void, GetFramebufferAttachmentParameteriv, (GLenum target, GLenum attachment, GLenum pname, GLint * params),     \
      (target, attachment, pname, params))                                                                             \
    X(void, GetIntegerv, (GLenum pname, GLint * data), (pname, data))                                                  \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei * length, GLchar * log),                      \
      (program, bufSize, length, log))                                                                                 \
    X(void, GetProgramiv, (GLuint program, GLenum pname, GLint * params), (program, pname, params))                    \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei * length, GLchar * log),                        \
      (shader, bufSize, length, log))                                                                                  \
    X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint * params), (shader, pname, params))                       \
    X(const GLubyte*, GetString, (GLenum name), (name))                                                                \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name), (program, name))                                \
    X(void, LinkProgram, (GLuint program), (program))                                                                  \
    X(void, PixelStorei, (GLenum pname, GLint param), (pname, param))                                                  \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units), (factor, units))                                           \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),   \
      (x, y, width, height, format, type, pixels))                                                                     \
    X(void, RenderbufferStorage, (GLenum target, GLenum format, GLsizei width, GLsizei height),                        \
      (target, format, width, height))                                                                                 \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))                         \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),            \
      (shader, count, string, length))                                                                                 \
    X(void, StencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))                                     \
    X(void, StencilFuncSeparate, (GLenum face, GLenum func, GLint ref, GLuint mask), (face, func, ref, mask))          \
    X(void, StencilMask, (GLuint mask), (mask))                                                                        \
    X(void, StencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))                                \
    X(void, StencilOpSeparate, (GLenum face, GLenum fail, GLenum zfail, GLenum zpass), (face, fail, zfail, zpass))     \
    X(void, TexImage2D,                                                                                                \
      (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format,   \
       GLenum type, const void* pixels),                                                                               \
      (target, level, internalFormat, width, height, border, format, type, pixels))                                    \
    X(void, TexImage3D,                                                                                                \
      (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLsizei depth, GLint border,   \
       GLenum format, GLenum type, const void* pixels),                                                                \
      (target, level, internalFormat, width, height, depth, border, format, type, pixels))                             \
    X(void, TexSubImage2D,                                                                                             \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,         \
       GLenum type, const void* pixels),                                                                               \
      (target, level, xoffset, yoffset, width, height, format, type, pixels))                                          \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))                         \
    X(void, Uniform1fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))               \
    X(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))               \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))               \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))               \
    X(void, Uniform1i, (GLint location, GLint v0), (location, v0))                                                     \
    X(void, Uniform1iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))                 \
    X(void, Uniform2iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))                 \
    X(void, Uniform3iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))                 \
    X(void, Uniform4iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))                 \
    X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),              \
      (location, count, transpose, value))                                                                             \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),              \
      (location, count, transpose, value))                                                                             \
    X(void, UseProgram, (GLuint program), (program))                                                                   \
    X(void, VertexAttribPointer,                                                                                       \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),              \
      (index, size, type, normalized, stride, pointer))                                                                \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))                        \
    ORVEX_GL3_FUNCTIONS(X)

// The OpenGL ES 3.0 core functions; only the 3.0 device calls them.
#define ORVEX_GL3_FUNCTIONS(X)                                                                                         \
    X(void, BeginTransformFeedback, (GLenum mode), (mode))                                                             \
    X(void, BindBufferBase, (GLenum target, GLuint index, GLuint buffer), (target, index, buffer))                     \
    X(void, BindTransformFeedback, (GLenum target, GLuint id), (target, id))                                           \
    X(void, BindVertexArray, (GLuint array), (array))                                                                  \
    X(void, BlitFramebuffer,                                                                                           \
      (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1,         \
       GLbitfield mask, GLenum filter),                                                                                \
      (srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter))                                          \
    X(void, DeleteTransformFeedbacks, (GLsizei n, const GLuint* ids), (n, ids))                                        \
    X(void, DeleteVertexArrays, (GLsizei n, const GLuint* arrays), (n, arrays))                                        \
    X(GLenum, ClientWaitSync, (GLsync sync, GLbitfield flags, GLuint64 timeout), (sync, flags, timeout))               \
    X(void, DeleteSync, (GLsync sync), (sync))                                                                         \
    X(void, DrawBuffers, (GLsizei n, const GLenum* bufs), (n, bufs))                                                   \
    X(void, EndTransformFeedback, (), ())                                                                              \
    X(GLsync, FenceSync, (GLenum condition, GLbitfield flags), (condition, flags))                                     \
    X(void, FlushMappedBufferRange, (GLenum target, GLintptr offset, GLsizeiptr length), (target, offset, length))     \
    X(void, GenTransformFeedbacks, (GLsizei n, GLuint * ids), (n, ids))                                                \
    X(void, GenVertexArrays, (GLsizei n, GLuint * arrays), (n, arrays))                                                \
    X(GLenum, GetError, (), ())                                                                                        \
    X(GLuint, GetUniformBlockIndex, (GLuint program, const GLchar* name), (program, name))                             \
    X(void, InvalidateFramebuffer, (GLenum target, GLsizei count, const GLenum* attachments),                          \
      (target, count, attachments))                                                                                    \
    X(void*, MapBufferRange, (GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access),                   \
      (target, offset, length, access))                                                                                \
    X(void, ReadBuffer, (GLenum src), (src))                                                                           \
    X(void, RenderbufferStorageMultisample,                                                                            \
      (GLenum target, GLsizei samples, GLenum format, GLsizei width, GLsizei height),                                  \
      (target, samples, format, width, height))                                                                        \
    X(void, TransformFeedbackVaryings,                                                                                 \
      (GLuint program, GLsizei count, const GLchar* const* varyings, GLenum bufferMode),                               \
      (program, count, varyings, bufferMode))                                                                          \
    X(void, UniformBlockBinding, (GLuint program, GLuint index, GLuint binding), (program, index, binding))            \
    X(GLboolean, UnmapBuffer, (GLenum target), (target))                                                               \
    X(void, VertexAttribIPointer, (GLuint index, GLint size, GLenum type, GLsizei stride, const void* pointer),        \
      (index, size, type, stride, pointer))

} // namespace Orvex
