/*
 * Compiles shaders, sets uniforms and fills in textures and vertex layouts through OpenGL calls
 * that act on whatever is bound. Texture methods therefore bind their own object first, and a
 * vertex layout binds itself but takes its data from the array buffer that the caller has bound. A
 * program attaches both shaders, links them, and throws with the driver's log at the first step
 * that fails.
 */
#include "engine/render/gl/objects.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Engine::Gl {
namespace {

constexpr std::string_view ShaderPrologue = "#version 300 es\nprecision highp float;\n";

using InfoLog = std::array<char, 2048>;

void AttachShader(GLuint program, GLenum stage, std::string_view source) {
    // The version line has to come first in a shader. The copy also ends in a null, which a string
    // view does not promise and which the null length array below relies on.
    const std::string text = std::string(ShaderPrologue).append(source);
    const char* characters = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader); // It lives on for as long as it is attached.

    // The shader can still be queried after its deletion, because the program holds it.
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        InfoLog log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        throw std::runtime_error(std::string("A shader does not compile: ") + log.data());
    }
}

} // namespace

void VertexArray::SetAttribute(GLuint location, int components, GLenum type, size_t stride, size_t offset,
                               bool perInstance) const {
    Bind();
    glEnableVertexAttribArray(location);
    // An unsigned byte of 255 reaches the shader as 1.0 and one of 51 as 0.2, while floats pass
    // unchanged. The offset is a count of bytes into the buffer, cast only because the function
    // takes a pointer.
    glVertexAttribPointer(location, components, type, type != GL_FLOAT, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, perInstance ? 1 : 0);
}

Texture::Texture(glm::ivec2 size, GLenum format, int levels, int layers)
    : _target(layers > 0 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D), _size(size) {
    // This also binds the texture, which the wrap and storage calls below depend on.
    SetFilter(levels > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR, GL_LINEAR);
    glTexParameteri(_target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(_target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (layers > 0)
        glTexStorage3D(_target, levels, format, size.x, size.y, layers);
    else
        glTexStorage2D(_target, levels, format, size.x, size.y);
}

void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(_target, Id());
}

void Texture::SetFilter(GLint minify, GLint magnify) const {
    Bind();
    glTexParameteri(_target, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(_target, GL_TEXTURE_MAG_FILTER, magnify);
}

void Texture::Write(glm::ivec2 corner, glm::ivec2 size, const void* pixels, int level, int layer) const {
    // Binding here takes texture unit 0 and leaves it active, replacing what was bound there for
    // the same target.
    Bind();
    if (_target == GL_TEXTURE_2D_ARRAY)
        glTexSubImage3D(_target, level, corner.x, corner.y, layer, size.x, size.y, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels);
    else
        glTexSubImage2D(_target, level, corner.x, corner.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) : _id(glCreateProgram()) {
    AttachShader(_id, GL_VERTEX_SHADER, vertexSource);
    AttachShader(_id, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(_id);

    GLint linked = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &linked);
    if (!linked) {
        InfoLog log{};
        glGetProgramInfoLog(_id, log.size(), nullptr, log.data());
        throw std::runtime_error(std::string("A shader program does not link: ") + log.data());
    }
}

void Program::Set(const char* uniform, int value) const {
    // An unknown or unused name gives location -1, which OpenGL ignores silently, so a misspelt
    // uniform raises no error.
    glUniform1i(glGetUniformLocation(_id, uniform), value);
}

void Program::Set(const char* uniform, float value) const {
    glUniform1f(glGetUniformLocation(_id, uniform), value);
}

void Program::Set(const char* uniform, glm::vec2 value) const {
    glUniform2fv(glGetUniformLocation(_id, uniform), 1, &value.x);
}

void Program::Set(const char* uniform, glm::vec3 value) const {
    glUniform3fv(glGetUniformLocation(_id, uniform), 1, &value.x);
}

void Program::Set(const char* uniform, glm::vec4 value) const {
    glUniform4fv(glGetUniformLocation(_id, uniform), 1, &value.x);
}

void Program::Set(const char* uniform, const glm::mat3& value) const {
    // GLM stores columns one after another, as OpenGL expects, so the matrix is passed
    // untransposed.
    glUniformMatrix3fv(glGetUniformLocation(_id, uniform), 1, GL_FALSE, &value[0].x);
}

void Program::Set(const char* uniform, const glm::mat4& value) const {
    glUniformMatrix4fv(glGetUniformLocation(_id, uniform), 1, GL_FALSE, &value[0].x);
}

} // namespace Engine::Gl
