// Owners of OpenGL objects. This folder is private to the sources that draw: no public header includes it.
#pragma once

#include <GLES3/gl3.h>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <span>
#include <string_view>
#include <utility>

namespace Engine::Gl {

/// The name of one object, made and deleted by the pair of functions that OpenGL has for its kind.
template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Object {
public:
    Object() { Generate(1, &_id); }
    Object(Object&& other) noexcept : _id(std::exchange(other._id, 0)) {}
    Object& operator=(Object other) noexcept {
        std::swap(_id, other._id);
        return *this;
    }
    ~Object() { Delete(1, &_id); }

    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
};

using Renderbuffer = Object<glGenRenderbuffers, glDeleteRenderbuffers>;

class Buffer : public Object<glGenBuffers, glDeleteBuffers> {
public:
    /// Replaces the contents and leaves the buffer bound to `target`.
    template <class Values>
    void Upload(GLenum target, const Values& values, GLenum usage = GL_STATIC_DRAW) {
        const auto bytes = std::as_bytes(std::span(values));
        glBindBuffer(target, Id());
        glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), usage);
    }
};

class VertexArray : public Object<glGenVertexArrays, glDeleteVertexArrays> {
public:
    void Bind() const { glBindVertexArray(Id()); }

    /// Describes an attribute in the bound array buffer. Integer types arrive in the shader normalised.
    void SetAttribute(GLuint location, int components, GLenum type, size_t stride, size_t offset,
                      bool perInstance = false) const;
};

/// Immutable storage, filtered linearly and clamped at its edges.
class Texture : public Object<glGenTextures, glDeleteTextures> {
public:
    /// With `layers` above zero it is a texture array.
    Texture(glm::ivec2 size, GLenum format = GL_RGBA8, int levels = 1, int layers = 0);

    void Bind(int unit = 0) const;
    void SetFilter(GLint minify, GLint magnify) const;
    /// Writes a block of 8-bit RGBA pixels.
    void Write(glm::ivec2 corner, glm::ivec2 size, const void* pixels, int level = 0, int layer = 0) const;

    glm::ivec2 Size() const { return _size; }

private:
    GLenum _target;
    glm::ivec2 _size;
};

/// Shader sources come without their version and precision lines. Throws with the compiler's log.
class Program {
public:
    Program(std::string_view vertexSource, std::string_view fragmentSource);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(_id); }

    void Use() const { glUseProgram(_id); }

    /// The program must be in use.
    void Set(const char* uniform, int value) const;
    void Set(const char* uniform, float value) const;
    void Set(const char* uniform, glm::vec2 value) const;
    void Set(const char* uniform, glm::vec3 value) const;
    void Set(const char* uniform, glm::vec4 value) const;
    void Set(const char* uniform, const glm::mat3& value) const;
    void Set(const char* uniform, const glm::mat4& value) const;

private:
    GLuint _id;
};

} // namespace Engine::Gl
