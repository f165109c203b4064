// A block of bytes with a length, owned or borrowed.
#pragma once

namespace Orchid {
namespace Core {

class IConstBuffer
{
public:
  virtual unsigned char const* GetData() const = 0;
  virtual int GetSize() const = 0;
  virtual ~IConstBuffer() = default;
};

class IBuffer : public virtual IConstBuffer
{
public:
  using IConstBuffer::GetData;
  virtual unsigned char* GetData() = 0;
};

class IDynamicBuffer : public virtual IBuffer, public virtual IConstBuffer
{
public:
  // Frees the current block when owned and takes the given one without copying. An owned
  // block must have been made with new[]. Returns the size.
  virtual int Attach(unsigned char* data, int size, bool owned) = 0;
  // Resizes, keeping the first min(old, new) bytes; new bytes are zero. A negative size is 0.
  virtual void SetSize(int size) = 0;
};

class CBuffer : public virtual IDynamicBuffer, public virtual IBuffer, public virtual IConstBuffer
{
public:
  CBuffer() : data(nullptr), owned(true), size(0) {}
  CBuffer(CBuffer const& other);
  CBuffer& operator=(CBuffer const& other);
  ~CBuffer() override;

  unsigned char const* GetData() const override { return data; }
  unsigned char* GetData() override { return data; }
  int GetSize() const override { return size; }
  int Attach(unsigned char* block, int blockSize, bool blockOwned) override;
  void SetSize(int newSize) override;

  // Sets the size to n and copies n bytes from the source (zeros for a null source). A
  // larger size makes a new owned block; otherwise the block is kept and, for a null source,
  // its bytes stay as they were.
  virtual void Assign(unsigned char const* source, int n);

private:
  void Release();

  unsigned char* data;
  bool owned;
  int size;
};

}  // namespace Core
}  // namespace Orchid
